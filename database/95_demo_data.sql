-- Demo rows: two companies of a meat-packing group, users with and without restrictions,
-- tax situations, order categories, layouts and entities.
INSERT INTO orbex.config_orbex (id, plano_contas_unificado, utiliza_fundersul, utiliza_credito_presumido,
                                utiliza_icms_st_antecipado, utiliza_ordem_recebimento, lotes_abate_manual_reservados)
VALUES (1, 1, 0, 1, 0, 1, 50);

INSERT INTO orbex_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, uf, ramo_atividade, logotipo) VALUES
  (1, 'Frigorífico Sul Pecuária Ltda', 'FrigoSul Matriz', '12.345.678/0001-90', 'MS', '01', decode(:'logo1', 'base64')),
  (2, 'Frigorífico Sul Pecuária Ltda - Filial Goiás', 'FrigoSul Goiás', '12.345.678/0002-71', 'GO', '01', decode(:'logo2', 'base64')),
  (3, 'Boi Forte Comércio de Carnes S.A.', 'Boi Forte', '98.765.432/0001-10', 'MT', '02', NULL);

INSERT INTO orbex.usuario (usuario, nome, no_insert, no_update, no_delete) VALUES
  ('COMPRAS',  'Comprador de gado',   0, 0, 0),
  ('GERENTE',  'Gerente fiscal',      0, 0, 0),
  ('CONSULTA', 'Auxiliar (consulta)', 1, 1, 1),
  ('POSTGRES', 'Administrador do servidor', 0, 0, 0);
INSERT INTO orbex.usuario_empresa (usuario, codigo_empresa) VALUES
  ('COMPRAS', 0), ('GERENTE', 0), ('CONSULTA', 1), ('POSTGRES', 0);

INSERT INTO orbex_fis.situacao_tributaria
  (codigo_situacao_tributaria, descricao, substituicao_tributaria, diferimento, tributacao_monofasica) VALUES
  ('000', 'Tributada integralmente', 0, 0, 0),
  ('010', 'Tributada e com cobrança do ICMS por substituição tributária', 1, 0, 0),
  ('015', 'Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis', 0, 0, 1),
  ('020', 'Com redução de base de cálculo', 0, 0, 0),
  ('040', 'Isenta', 0, 0, 0),
  ('041', 'Não tributada', 0, 0, 0),
  ('051', 'Diferimento', 0, 1, 0),
  ('060', 'ICMS cobrado anteriormente por substituição tributária', 1, 0, 1),
  ('090', 'Outras', 0, 0, 0),
  ('102', 'Tributação monofásica própria sobre combustíveis', 0, 0, 1);

INSERT INTO orbex_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) VALUES
  (1, 'Venda mercado interno', 1),
  (2, 'Venda exportação', 1),
  (3, 'Transferência entre filiais', 1),
  (4, 'Compra de gado (desativada)', 0);

INSERT INTO orbex_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
  (1, 'Layout padrão exportação', 1),
  (2, 'Layout antigo', 0);

INSERT INTO orbex_ven.entidade (id_entidade, razao_social, cnpj_cpf, uf, ativa) VALUES
  (1, 'Fazenda Santa Rita', '123.456.789-01', 'MS', 1),
  (2, 'Agropecuária Boa Vista Ltda', '23.456.789/0001-12', 'GO', 1),
  (3, 'Fazenda Três Irmãos', '987.654.321-00', 'MT', 1),
  (4, 'Pecuarista Inativo', '111.222.333-44', 'SP', 0);
